#pragma once

#include "level/LevelModel.h"

#include <string>
#include <vector>

// The shapes the editor offers to start a level from: one drawing of each path family
// of our designer, read from "editor/families.json" in the resources (the build writes
// it), each turned into a level with its tracks, the shooter the family leaves room for
// and the editor's first goal. A family the file gets wrong is left out.
class FamilySketches {
public:
    static constexpr const char* kFileName = "editor/families.json";

    struct Family {
        std::string name;
        levels::Level level;
    };

    // Read once, from the resources; empty when the file is missing or broken.
    static const std::vector<Family>& all();
    // The families in a families file's text.
    static std::vector<Family> fromText(const std::string& text);
};
