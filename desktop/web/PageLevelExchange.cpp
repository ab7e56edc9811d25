#include "PageLevelExchange.h"

#include "platform/core/Log.h"

#include <emscripten.h>

#include <utility>

namespace {

PageLevelExchange* gExchange = nullptr;

// The picker is opened from the frame that handled the player's touch: browsers open one
// only within a moment of a gesture, and that frame is within it. Each chosen file is
// read up to `limit` bytes and kept on the page until the game has copied it.
EM_JS(void, pageChooseFiles, (int limit), {
    var input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.accept = '.json,application/json';
    input.style.display = 'none';
    document.body.appendChild(input);
    input.addEventListener('change', function () {
        var files = Array.prototype.slice.call(input.files || []);
        input.remove();
        Promise.all(files.map(function (file) {
            return file.slice(0, limit).arrayBuffer().then(function (buffer) {
                return { name: file.name, bytes: new Uint8Array(buffer) };
            }, function () {
                return { name: file.name, bytes: new Uint8Array(0) };
            });
        })).then(function (chosen) {
            if (chosen.length === 0) return;
            Module.glimmoraChosen = chosen;
            Module._glimmora_files_chosen(chosen.length);
            Module.glimmoraChosen = null;
        });
    });
    // A picker closed without a choice sends no change; the input goes with the next one.
    input.addEventListener('cancel', function () { input.remove(); });
    input.click();
});

// The size in bytes of chosen file `index`'s name (part 0) or contents (part 1).
EM_JS(int, pageChosenSize, (int index, int part), {
    var file = Module.glimmoraChosen[index];
    return part === 0 ? new TextEncoder().encode(file.name).length : file.bytes.length;
});

EM_JS(void, pageCopyChosen, (int index, int part, char* into), {
    var file = Module.glimmoraChosen[index];
    HEAPU8.set(part === 0 ? new TextEncoder().encode(file.name) : file.bytes, into);
});

EM_JS(void, pageDownload, (const char* name, const char* bytes, int size), {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/json' });
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
});

std::string chosen(int index, int part)
{
    std::string out(static_cast<std::size_t>(pageChosenSize(index, part)), '\0');
    if (!out.empty()) {
        pageCopyChosen(index, part, out.data());
    }
    return out;
}

} // namespace

void PageLevelExchange::chooseFiles(std::size_t limit, Arrival arrived)
{
    gExchange = this;
    mArrival = std::move(arrived);
    // One byte past the limit tells a file too large from one just large enough.
    pageChooseFiles(static_cast<int>(limit + 1));
}

void PageLevelExchange::offerFile(const std::string& name, const std::string& bytes)
{
    pageDownload(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void PageLevelExchange::filesChosen(int count)
{
    std::vector<Offered> files;
    for (int i = 0; i < count; ++i) {
        files.push_back({ chosen(i, 0), chosen(i, 1) });
    }
    plat::log(plat::Priority::Info, "PageLevelExchange: %d level files chosen", count);
    if (mArrival) {
        mArrival(std::move(files));
    }
}

// What the page calls once the chosen files are read.
extern "C" EMSCRIPTEN_KEEPALIVE void glimmora_files_chosen(int count)
{
    if (gExchange) {
        gExchange->filesChosen(count);
    }
}
