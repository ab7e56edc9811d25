#pragma once

#include "common/LevelExchange.h"

// Level files in and out of a web page: the browser's file picker brings them in, a
// download takes one out. The player's folder lives in the browser's storage, where
// nothing else reaches it.
class PageLevelExchange final : public LevelExchange {
public:
    void chooseFiles(std::size_t limit, Arrival arrived) override;
    void offerFile(const std::string& name, const std::string& bytes) override;

    // The page read the files the player chose (`count` of them, kept by the page).
    void filesChosen(int count);

private:
    Arrival mArrival;
};
