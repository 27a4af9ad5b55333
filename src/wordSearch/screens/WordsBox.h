// The statistics screen's box of the last game's new words: whole lines at rest, scrolled by the
// wheel, a drag and the arrows, as the board's word list is.
#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace lu {
class SwipeControl;
}

namespace wordSearch {

class WordListScroller;

class WordsBox {
public:
    /// The text field the box scrolls: `mc_view/mc_panel/` + this.
    static constexpr const char* FIELD = "textField_lastWordsUncovered";

    /// Takes `mc_view/mc_panel` with its `mc_area` and the text field, and `btn_up` and
    /// `btn_down`, from `container`; an incomplete container leaves the box inert. Drags follow
    /// touch points when `useTouch`.
    WordsBox(const platform::MovieClipPtr& container, bool useTouch);
    ~WordsBox();

    /// Shows `text`, wrapped, from its first line.
    void setText(const std::string& text);
    /// The text field (null when the template lacks it).
    const platform::TextFieldPtr& field() const { return mField; }
    /// The arrows and the wheel (null for an inert box).
    WordListScroller* scroller() const { return mScroller.get(); }
    /// Height of the visible part: a whole number of lines and the field's gutters.
    double visibleHeight() const { return mVisibleHeight; }
    /// Distance from one line to the next.
    double lineHeight() const { return mLineHeight; }
    /// Drops the scrolling and the clips.
    void cleanup();

private:
    platform::MovieClipPtr mPanel;
    platform::TextFieldPtr mField;
    std::unique_ptr<lu::SwipeControl> mSwipe;
    std::unique_ptr<WordListScroller> mScroller;
    double mVisibleHeight = 0;
    double mLineHeight = 0;
};

}  // namespace wordSearch
