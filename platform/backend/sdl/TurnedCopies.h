#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <unordered_map>

namespace plat::sdl {

// Small pictures drawn turned (the rolling balls, the eddies) or scaled, kept ready-made
// for a software renderer, whose own turned or scaled drawing costs many times a plain
// copy. The turn is rounded to one of `kSteps` per full turn. A copy of a picture drawn
// at another size than its own is made the first time it is asked for at the same turn
// and size again, so a sprite that grows or shrinks every frame does not fill the cache
// with copies used once. The least recently used copies go when the copies outgrow their
// budget.
class TurnedCopies {
public:
    static constexpr int kSteps = 128;

    struct Key {
        unsigned long long picture = 0; // upload number of the texture
        int sourceX = 0;
        int sourceY = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
        int step = 0; // the turn, in 1/kSteps of a full turn; -1 for a scaled, upright copy
        int width16 = 0; // the drawn sides, in 1/16 pixel
        int height16 = 0;
        int flags = 0; // flipped across, flipped up, mirrored

        bool operator==(const Key& other) const = default;
    };
    struct Entry {
        bool made = false; // none until the key is asked for twice
        SDL_Texture* texture = nullptr; // nullptr for a copy with nothing to show
        int width = 0; // the turned quad's box, in pixels
        int height = 0;
        SDL_Rect inside {}; // the part of the box that shows, which the texture holds
        unsigned asked = 0;
    };

    explicit TurnedCopies(std::size_t budgetBytes);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // The entry for `key`, or nullptr; not counted as asked for.
    const Entry* find(const Key& key) const;
    // The entry for `key`, counted as asked for once more and as the latest used.
    Entry& ask(const Key& key);
    // Gives the entry just asked for its copy: a box of `width` × `height` pixels of which
    // `texture` holds the part `inside`. Older copies go while the copies are over budget.
    void hold(Entry& entry, SDL_Texture* texture, int width, int height, const SDL_Rect& inside);
    // The copies of a picture that goes.
    void dropPicture(unsigned long long picture);
    void clear();

    std::size_t copies() const { return mCopies; }
    std::size_t bytes() const { return mBytes; }
    unsigned long long made() const { return mMade; }

private:
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    struct Slot {
        Key key;
        Entry entry;
    };
    using List = std::list<Slot>;

    static std::size_t bytesOf(const Entry& entry);
    void erase(List::iterator at);
    void shrink();

    std::size_t mBudget;
    List mUsed; // latest used first
    std::unordered_map<Key, List::iterator, Hash> mIndex;
    std::size_t mCopies = 0;
    std::size_t mBytes = 0;
    unsigned long long mMade = 0;
};

} // namespace plat::sdl
