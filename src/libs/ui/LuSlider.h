// LuSlider: a horizontal slider over a clip with a bar and a draggable thumb, yielding whole numbers.
#pragma once

#include <memory>
#include <string>

#include "libs/events/ControlledEventDispatcher.h"
#include "libs/ui/FocusStop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/geom/Geometry.h"

namespace platform {
class Stage;
}

namespace lu {

/// The value is read from the thumb's position: min at the bar's left end (x = 0), max at its
/// right end, rounded up in between. Dragging goes on over the whole stage while the slider is
/// on the display; EVENT_VALUE_CHANGED { value } comes on every move of a drag.
/// As a focus stop of its screen's keys, Left and Right move it one step, Page Down and Page Up
/// a tenth of its range, Home and End to its ends; each move that changes the value raises
/// EVENT_VALUE_CHANGED as a drag does.
class LuSlider : public ControlledEventDispatcher, public FocusStop {
public:
    static constexpr const char* EVENT_VALUE_CHANGED = "LuSlider_EVENT_VALUE_CHANGED";

    /// Wraps `clip` with children `mc_thumb`, `mc_bar` and, optionally, `textField_value`.
    explicit LuSlider(std::shared_ptr<platform::MovieClip> clip);
    ~LuSlider() override;

    /// Sets the range (max > min); nothing moves until the next setValue or drag.
    void setMinMaxValue(double minValue, double maxValue);
    /// Moves the thumb to the position of `value` (not clamped) and refreshes the value text.
    void setValue(double value);
    /// The whole number at the thumb's position.
    double getValue() const;
    /// Writes getValue() into the value text field, when there is one.
    void updateTextField();
    /// Shows or hides the value text field, when there is one.
    void showValueTextField(bool visible);
    /// Shows or hides the whole slider; a hidden slider takes no pointer input.
    void show(bool visible = true);
    void setVisibility(bool visible);
    /// Moves the thumb by `steps` whole values, kept within the range; raises EVENT_VALUE_CHANGED
    /// when the value changed. False when it did not.
    bool stepBy(double steps);
    /// The steps of Page Up and Page Down: a tenth of the range, at least one.
    double pageSteps() const;

    // As a focus stop: the slider clip, ringed around its bar and thumb.
    std::shared_ptr<platform::DisplayObject> focusNode() const override { return mClip; }
    platform::Rectangle focusArea() const override;
    bool canFocus() const override { return mThumb && mBarWidth > 0; }
    bool focusKey(const std::string& key, bool repeat) override;

    /// True between a press on the thumb and the next release.
    bool isDragging() const { return mIsDraggingThumb; }
    /// The slider's clip (null when cleaned up).
    const std::shared_ptr<platform::MovieClip>& getClip() const { return mClip; }
    /// Removes every listener, ends a drag and drops the clips.
    void cleanup() override;

private:
    void onAddedToStage(platform::Event& event);
    void onRemovedFromStage(platform::Event& event);
    void onThumbPressed(platform::MouseEvent& event);
    void onStageMouseMove(platform::MouseEvent& event);
    void onStageMouseUp(platform::MouseEvent& event);
    void listenToStage(platform::Stage* stage);
    void unlistenToStage();
    /// The thumb's parent coordinates of a stage point.
    platform::Point toThumbSpace(double stageX, double stageY) const;
    double valueAt(double thumbX) const;

    std::shared_ptr<platform::MovieClip> mClip;
    std::shared_ptr<platform::Sprite> mThumb;
    std::shared_ptr<platform::DisplayObject> mBar;
    std::shared_ptr<platform::TextField> mValueTextField;
    platform::Stage* mStage = nullptr;  ///< the stage listened to; checked for life by the records
    bool mIsDraggingThumb = false;
    platform::Rectangle mDragBounds;
    platform::Point mDragOffset;
    int mBarWidth = 0;
    double mMinValue = 0;
    double mMaxValue = 100;
};

}  // namespace lu
