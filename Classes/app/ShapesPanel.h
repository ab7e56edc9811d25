#pragma once

#include "ui/InfoPanel.h"

class EditorLayer;

// The editor's "Shapes" panel: start the level again from a blank canvas or from a
// drawing of one of our path families, a page of them at a time. The draft keeps its
// cavern, goals and balls; the new start is one step, so undo brings the old tracks back.
class ShapesPanel : public InfoPanel {
public:
    static constexpr int kColumns = 2;
    static constexpr int kRows = 6;
    static constexpr int kPerPage = kColumns * kRows;
    static constexpr float kFirstRowY = 470;
    static constexpr float kRowGap = 62;
    static constexpr float kColumnX[kColumns] = { 120, 320 };

    static ShapesPanel* create(EditorLayer* editor);
    bool initWithEditor(EditorLayer* editor);

    // Button `n` of the page shown; tag 0 is the blank canvas, n the registry's n-th family.
    void shapeClicked(plat::Node* button);
    void nextPageClicked();
    // Starts from shape `index` (0 blank) and closes the panel; false for no such shape.
    bool choose(int index);
    // "Blank" and every family's name, in the panel's order.
    static int shapeCount();
    int getPage() const { return mPage; }

protected:
    ShapesPanel() = default;

private:
    void showPage(int page);

    EditorLayer* mEditor = nullptr; // the screen beneath, which outlives its panel
    plat::Node* mPageNode = nullptr;
    int mPage = 0;
};
