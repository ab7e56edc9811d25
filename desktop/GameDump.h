#pragma once

#include <json/json.h>

#include <string>

namespace plat {
class Node;
}

// A JSON snapshot of the running game, written at exit by --dump: how tests and
// maintainers see inside a headless run. The top-level keys are stable (see README):
// screen, overlays, frame, level, score, coins, props, chains, shooter, goals, jewels.
Json::Value dumpGame();
bool writeGameDump(const std::string& path, const Json::Value& dump, std::string& error);

// The class name of a node, as the dump names screens and overlays.
std::string nodeClassName(const plat::Node* node);
