// Slider dragging, value mapping and exact reading back.
#include "libs/ui/LuSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "libs/events/GameEvent.h"
#include "libs/utils/ClipUtil.h"
#include "platform/display/Stage.h"

namespace lu {

namespace {
// Bounded correction of real-number error when placing the thumb for a value.
constexpr int MAX_NUDGES = 64;
}  // namespace

LuSlider::LuSlider(std::shared_ptr<platform::MovieClip> clip) : mClip(std::move(clip)) {
    if (!mClip) return;
    listenToEvent(*mClip, platform::Event::ADDED_TO_STAGE, platform::Listener(this, &LuSlider::onAddedToStage));
    listenToEvent(*mClip, platform::Event::REMOVED_FROM_STAGE,
                  platform::Listener(this, &LuSlider::onRemovedFromStage));
    mThumb = ClipUtil::getChild<platform::Sprite>(mClip.get(), "mc_thumb");
    if (mThumb) {
        listenToEvent(*mThumb, platform::MouseEvent::MOUSE_DOWN, platform::Listener(this, &LuSlider::onThumbPressed));
        mThumb->setButtonMode(true);
    }
    mBar = mClip->getChildByName("mc_bar");
    if (mBar) mBarWidth = static_cast<int>(mBar->width());
    if (mThumb) mDragBounds = {mThumb->x(), mThumb->y(), static_cast<double>(mBarWidth), 1};
    mValueTextField = ClipUtil::getTextField(mClip.get(), "textField_value");
    // A slider made over a clip that is already on the display listens to the stage at once.
    listenToStage(mClip->stage());
}

LuSlider::~LuSlider() = default;

void LuSlider::setMinMaxValue(double minValue, double maxValue) {
    mMinValue = minValue;
    mMaxValue = maxValue;
}

double LuSlider::valueAt(double thumbX) const {
    if (mBarWidth == 0) return mMinValue;
    double p = thumbX / mBarWidth * 100;
    return std::ceil(mMinValue + p * (mMaxValue - mMinValue) / 100);
}

void LuSlider::setValue(double value) {
    if (!mThumb) return;
    double x = ((value - mMinValue) * (100 / (mMaxValue - mMinValue))) / 100 * mBarWidth;
    mThumb->setX(x);
    // The computed position may land a hair right of the exact point, which rounding up would
    // read as the next value: step it left until it reads back what was set.
    double wanted = std::ceil(value);
    for (int i = 0; i < MAX_NUDGES && valueAt(mThumb->x()) > wanted; ++i) {
        mThumb->setX(std::nextafter(mThumb->x(), -INFINITY));
    }
    updateTextField();
}

double LuSlider::getValue() const { return mThumb ? valueAt(mThumb->x()) : mMinValue; }

void LuSlider::updateTextField() {
    if (mValueTextField) mValueTextField->setText(std::to_string(static_cast<long long>(getValue())));
}

void LuSlider::showValueTextField(bool visible) {
    if (mValueTextField) mValueTextField->setVisible(visible);
}

void LuSlider::show(bool visible) { setVisibility(visible); }

void LuSlider::setVisibility(bool visible) {
    if (mClip) mClip->setVisible(visible);
}

void LuSlider::onAddedToStage(platform::Event&) {
    if (mClip) listenToStage(mClip->stage());
}

void LuSlider::onRemovedFromStage(platform::Event&) {
    unlistenToStage();
    // Off the display the drag cannot go on; a later press starts a new one.
    mIsDraggingThumb = false;
}

void LuSlider::listenToStage(platform::Stage* stage) {
    if (!stage) return;
    if (mStage && mStage != stage) unlistenToStage();
    mStage = stage;
    listenToEvent(*mStage, platform::MouseEvent::MOUSE_UP, platform::Listener(this, &LuSlider::onStageMouseUp));
    listenToEvent(*mStage, platform::MouseEvent::MOUSE_MOVE, platform::Listener(this, &LuSlider::onStageMouseMove));
}

void LuSlider::unlistenToStage() {
    if (!mStage) return;
    // The records know whether the stage is still alive; a dead one is not touched.
    unlistenToEvent(mStage, platform::MouseEvent::MOUSE_UP, platform::Listener(this, &LuSlider::onStageMouseUp));
    unlistenToEvent(mStage, platform::MouseEvent::MOUSE_MOVE, platform::Listener(this, &LuSlider::onStageMouseMove));
    mStage = nullptr;
}

platform::Point LuSlider::toThumbSpace(double stageX, double stageY) const {
    const platform::DisplayObject* space = mThumb->parent();
    if (!space) return {stageX, stageY};
    return space->globalToLocal({stageX, stageY});
}

void LuSlider::onThumbPressed(platform::MouseEvent& event) {
    if (!mThumb) return;
    mIsDraggingThumb = true;
    platform::Point p = toThumbSpace(event.stageX, event.stageY);
    mDragOffset = {mThumb->x() - p.x, mThumb->y() - p.y};
}

void LuSlider::onStageMouseMove(platform::MouseEvent& event) {
    if (!mIsDraggingThumb || !mThumb) return;
    platform::Point p = toThumbSpace(event.stageX, event.stageY);
    mThumb->setX(std::clamp(p.x + mDragOffset.x, mDragBounds.left(), mDragBounds.right()));
    mThumb->setY(std::clamp(p.y + mDragOffset.y, mDragBounds.top(), mDragBounds.bottom()));
    updateTextField();
    dispatchEvent(GameEvent(EVENT_VALUE_CHANGED, GameEventParameters{.value = getValue()}));
}

void LuSlider::onStageMouseUp(platform::MouseEvent&) { mIsDraggingThumb = false; }

double LuSlider::pageSteps() const { return std::max(1.0, std::round((mMaxValue - mMinValue) / 10)); }

bool LuSlider::stepBy(double steps) {
    if (!canFocus()) return false;
    const double before = getValue();
    const double after = std::clamp(before + steps, std::min(mMinValue, mMaxValue), std::max(mMinValue, mMaxValue));
    if (after == before) return false;
    setValue(after);
    dispatchEvent(GameEvent(EVENT_VALUE_CHANGED, GameEventParameters{.value = getValue()}));
    return true;
}

bool LuSlider::focusKey(const std::string& key, bool) {
    // A key at an end of the range is still the slider's: it does not fall through to the screen.
    const double range = mMaxValue - mMinValue;
    if (key == "Left") stepBy(-1);
    else if (key == "Right") stepBy(1);
    else if (key == "PageDown") stepBy(-pageSteps());
    else if (key == "PageUp") stepBy(pageSteps());
    else if (key == "Home") stepBy(-range);
    else if (key == "End") stepBy(range);
    else return false;
    return true;
}

platform::Rectangle LuSlider::focusArea() const {
    const platform::Stage* stage = mClip ? mClip->stage() : nullptr;
    if (!stage || !mThumb || !mBar) return FocusStop::focusArea();
    return mThumb->getBounds(stage).united(mBar->getBounds(stage));
}

void LuSlider::cleanup() {
    ControlledEventDispatcher::cleanup();
    mStage = nullptr;
    mIsDraggingThumb = false;
    mThumb.reset();
    mBar.reset();
    mValueTextField.reset();
    mClip.reset();
}

}  // namespace lu
