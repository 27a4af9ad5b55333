// The box of new words: its visible part is cut to whole lines, and the field grows to its text.
#include "wordSearch/screens/WordsBox.h"

#include <algorithm>
#include <cmath>

#include "etc/SwipeControl.h"
#include "libs/utils/ClipUtil.h"
#include "wordSearch/puzzle/WordListScroller.h"

namespace wordSearch {

namespace {
/// A text field's gutter on each side.
constexpr double GUTTERS = 4;
}  // namespace

WordsBox::WordsBox(const platform::MovieClipPtr& container, bool useTouch) {
    auto view = container ? lu::ClipUtil::getChild<platform::DisplayObjectContainer>(container.get(), "mc_view") : nullptr;
    mPanel = view ? lu::ClipUtil::getClip(view.get(), "mc_panel") : nullptr;
    mField = mPanel ? lu::ClipUtil::getTextField(mPanel.get(), FIELD) : nullptr;
    const auto area = mPanel ? mPanel->getChildByName("mc_area") : nullptr;
    if (!mField || !area) return;
    // The pitch of the lines as the field sets them, measured once.
    mField->setText("W");
    const double oneLine = mField->textHeight();
    mField->setText("W\nW");
    mLineHeight = std::max(1.0, mField->textHeight() - oneLine);
    mField->setText("");
    const int lines = std::max(1, static_cast<int>(std::floor((area->height() - GUTTERS - oneLine) / mLineHeight)) + 1);
    mVisibleHeight = GUTTERS + oneLine + (lines - 1) * mLineHeight;
    area->setHeight(mVisibleHeight);
    view->setScrollRect(platform::Rectangle{0, 0, area->width(), mVisibleHeight});
    mSwipe = std::make_unique<lu::SwipeControl>(mPanel, mVisibleHeight, useTouch);
    mScroller = std::make_unique<WordListScroller>(container, mPanel, *mSwipe, mVisibleHeight);
    mScroller->setLineHeight(mLineHeight);
}

WordsBox::~WordsBox() = default;

void WordsBox::setText(const std::string& text) {
    if (!mField) return;
    mField->setText(text);
    // The field holds every line, so that scrolling shows them all; the view shows whole lines.
    mField->setBoxSize(mField->boxWidth(), std::max(mVisibleHeight, mField->textHeight() + GUTTERS));
    if (mSwipe) mSwipe->restart();
    if (mScroller) mScroller->updateArrows();
}

void WordsBox::cleanup() {
    if (mScroller) mScroller->cleanup();
    if (mSwipe) mSwipe->cleanup();
    mScroller.reset();
    mSwipe.reset();
    mField.reset();
    mPanel.reset();
}

}  // namespace wordSearch
