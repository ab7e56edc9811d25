// The input script parser: any text is read or refused with a line number, and what it
// reads is in frame order within the frames a run can reach.
#include "InputScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ScriptEvent> events;
    std::string error;
    if (!parseInputScript(std::string(reinterpret_cast<const char*>(data), size), events, error)) {
        if (error.rfind("script line ", 0) != 0 || !events.empty()) {
            std::abort();
        }
        return 0;
    }
    long last = 0;
    for (const ScriptEvent& event : events) {
        if (event.frame < last || event.frame > kLastScriptFrame) {
            std::abort();
        }
        last = event.frame;
    }
    return 0;
}
