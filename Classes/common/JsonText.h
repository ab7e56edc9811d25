#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

// Reads a whole JSON text into `root`. Every text the game reads is outside input, and
// none of it may stop the game: false, with the reader's reason in `error` when one is
// asked for, for a text that is not JSON and for one nested deeper than the reader
// allows (where jsoncpp throws instead of answering).
bool parseJsonText(std::string_view text, Json::Value& root, std::string* error = nullptr);
