#pragma once

#include "platform/core/Node.h"
#include "platform/core/Texture2D.h"

#include <string>

namespace plat {

// Text drawn from a character-map image: cells of itemWidth × itemHeight points, row
// by row, the first cell showing `startChar`. Its content size follows its text.
class LabelAtlas : public Node {
public:
    LabelAtlas() = default;
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
        unsigned itemHeight, unsigned startChar);
    bool initWithString(const std::string& text, Texture2D* texture, unsigned itemWidth, unsigned itemHeight,
        unsigned startChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    Texture2D* getTexture() const { return mTexture.get(); }
    unsigned getItemWidth() const { return mItemWidth; }
    unsigned getItemHeight() const { return mItemHeight; }
    unsigned getStartChar() const { return mStartChar; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    std::string mText;
    RefPtr<Texture2D> mTexture;
    unsigned mItemWidth = 0;
    unsigned mItemHeight = 0;
    unsigned mStartChar = 0;
};

} // namespace plat
