/*
 * Keeps textures under a byte budget and drops the least recently used first. mUsed holds the
 * slots in order of use and mIndex maps a key to its place there, so both must change together. A
 * caller gets an entry from ask(), makes the texture itself when one is due and passes it to
 * hold(), which takes over its ownership. mBytes follows each change of an entry.
 */
#include "platform/backend/sdl/TurnedCopies.h"

#include <functional>

namespace plat::sdl {

namespace {

// What a key asked for once costs while it waits for its copy.
constexpr std::size_t kAskedBytes = 96;

} // namespace

std::size_t TurnedCopies::Hash::operator()(const Key& key) const
{
    std::size_t out = std::hash<unsigned long long>()(key.picture);
    for (int part : { key.sourceX, key.sourceY, key.sourceWidth, key.sourceHeight, key.step, key.width16,
             key.height16, key.flags }) {
        out = out * 1000003u ^ std::hash<int>()(part);
    }
    return out;
}

TurnedCopies::TurnedCopies(std::size_t budgetBytes)
    : mBudget(budgetBytes)
{
}

TurnedCopies::~TurnedCopies()
{
    clear();
}

std::size_t TurnedCopies::bytesOf(const Entry& entry)
{
    // A part of 100 by 50 pixels counts as 20000 bytes.
    return entry.texture ? static_cast<std::size_t>(entry.inside.w) * static_cast<std::size_t>(entry.inside.h) * 4
                         : kAskedBytes;
}

const TurnedCopies::Entry* TurnedCopies::find(const Key& key) const
{
    auto found = mIndex.find(key);
    return found != mIndex.end() ? &found->second->entry : nullptr;
}

TurnedCopies::Entry& TurnedCopies::ask(const Key& key)
{
    auto found = mIndex.find(key);
    if (found != mIndex.end()) {
        // splice() moves the slot without copying it, so the iterator in mIndex stays valid.
        mUsed.splice(mUsed.begin(), mUsed, found->second);
    } else {
        mUsed.push_front({ key, {} });
        mIndex.emplace(key, mUsed.begin());
        mBytes += kAskedBytes;
        shrink();
    }
    Entry& entry = mUsed.front().entry;
    ++entry.asked;
    return entry;
}

void TurnedCopies::hold(Entry& entry, SDL_Texture* texture, int width, int height, const SDL_Rect& inside)
{
    // The old cost comes off before the fields change, because bytesOf() works it out from them.
    mBytes -= bytesOf(entry);
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        --mCopies;
    }
    entry.made = true;
    entry.texture = texture;
    entry.width = width;
    entry.height = height;
    entry.inside = inside;
    mBytes += bytesOf(entry);
    // Counts copies with nothing to show too, unlike mCopies.
    ++mMade;
    if (texture) {
        ++mCopies;
    }
    shrink();
}

void TurnedCopies::shrink()
{
    // The entry just asked for is the first: it stays.
    while (mBytes > mBudget && mUsed.size() > 1) {
        erase(std::prev(mUsed.end()));
    }
}

void TurnedCopies::erase(List::iterator at)
{
    mBytes -= bytesOf(at->entry);
    if (at->entry.texture) {
        SDL_DestroyTexture(at->entry.texture);
        --mCopies;
    }
    // The key lives in the slot, so the index entry goes first.
    mIndex.erase(at->key);
    mUsed.erase(at);
}

void TurnedCopies::dropPicture(unsigned long long picture)
{
    for (auto at = mUsed.begin(); at != mUsed.end();) {
        // erase() invalidates at, so the next place is taken beforehand.
        auto next = std::next(at);
        if (at->key.picture == picture) {
            erase(at);
        }
        at = next;
    }
}

void TurnedCopies::clear()
{
    while (!mUsed.empty()) {
        erase(mUsed.begin());
    }
}

} // namespace plat::sdl
