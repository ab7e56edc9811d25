#pragma once

#include "platform/core/Node.h"

namespace plat {

// The root of what is on screen; one runs at a time. Its size is the design canvas.
class Scene : public Node {
public:
    Scene() = default;
    static Scene* create();
    bool init() override;
};

} // namespace plat
