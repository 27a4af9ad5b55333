// The stage: root of the display, frame rate and quality, pointer/touch/key routing, notices.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/ChangedArea.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class TextField;

enum class ScaleMode {
    ShowAll,  ///< the platform fits the design space into the window (desktop)
    NoScale,  ///< the stage is the device's pixel size; the game scales its root (mobile)
};

class Stage : public DisplayObjectContainer {
public:
    Stage(int designWidth, int designHeight);
    ~Stage() override;
    const char* kind() const override { return "Stage"; }

    int designWidth() const { return mDesignW; }
    int designHeight() const { return mDesignH; }
    /// ShowAll: the design size. NoScale: the device surface size given by the back end.
    double stageWidth() const;
    double stageHeight() const;

    ScaleMode scaleMode() const { return mScaleMode; }
    void setScaleMode(ScaleMode m);
    /// "TL" (top left) or "" (centre); kept for the game's set-up, the back end centres.
    const std::string& align() const { return mAlign; }
    void setAlign(std::string a) { mAlign = std::move(a); }
    double frameRate() const { return mFrameRate; }
    void setFrameRate(double fps);
    Quality quality() const { return mQuality; }
    void setQuality(Quality q);
    /// The device pixels a stage unit of the picture that shows the stage (as AIR's): the
    /// window's letterbox scale in a desktop window, 1 in the headless runner's pictures and
    /// with NoScale. Images kept at this scale draw as 1:1 copies (BitmapData::atScale).
    double contentsScaleFactor() const { return mContentsScale; }
    /// Set by what draws the stage (StageFrame, the headless snapshots) before it draws; a
    /// change raises CONTENTS_SCALE_CHANGE, so that such images can be made again first.
    void setContentsScaleFactor(double scale);
    bool autoOrients() const { return mAutoOrients; }
    void setAutoOrients(bool v) { mAutoOrients = v; }
    const std::string& orientation() const { return mOrientation; }
    /// The orientation the device is in as the application starts, given by the back end before
    /// the first notice (no notice of its own; turns go through handleOrientationChanging).
    void setOrientation(std::string orientation) { mOrientation = std::move(orientation); }

    /// The input text field that receives typed text, or null.
    TextField* focus() const { return mFocus.lock().get(); }
    /// The focused input field shows a caret after its text.
    void setFocus(const std::shared_ptr<TextField>& field);

    void setTouchPointMode(bool v) { mTouchPointMode = v; }

    /// The pointer's last position in stage coordinates.
    Point pointer() const { return mPointer; }
    bool pointerDown() const { return mPointerDown; }

    // ---- Input from the back end, in stage coordinates ----
    void handlePointerDown(double x, double y);
    void handlePointerMove(double x, double y);
    void handlePointerUp(double x, double y);
    /// The pointer left the window: what it was over gets its out and roll-out notices.
    void handlePointerLeave();
    void handleTouch(const std::string& touchType, int id, double x, double y);
    void handleKeyDown(const std::string& key, KeyModifiers modifiers = {}, bool repeat = false);
    void handleKeyUp(const std::string& key, KeyModifiers modifiers = {});
    /// The wheel or a trackpad scrolled by (dx, dy) notches at the pointer's position: MOUSE_WHEEL
    /// goes to the node under the pointer and bubbles (see MouseEvent::deltaY for the signs).
    void handleWheel(double dx, double dy);
    void handleTextInput(const std::string& utf8);

    // ---- Notices from the back end ----
    /// The device surface changed size (NoScale uses it as stage size); raises RESIZE.
    void handleResize(double deviceWidth, double deviceHeight);
    /// The device surface's size as the back end last gave it (the window's pixels).
    double deviceWidth() const { return mDeviceW; }
    double deviceHeight() const { return mDeviceH; }
    /// Raises ORIENTATION_CHANGING; returns false when a listener refused the change.
    bool handleOrientationChanging(const std::string& after);
    void handleActivate();
    void handleDeactivate();

    /// The topmost pointer target under a stage point, or null (the stage itself never).
    DisplayObject* hitTarget(double x, double y) const;

    /// A node on this stage, showing, is about to change (DisplayObject::invalidate calls it).
    void noteChange(DisplayObject& node);
    /// A rectangle of the stage (stage coordinates) is about to change and must be repainted.
    void noteChangedRect(const Rectangle& r) { mChanged.noteRect(r); }
    /// True when something that shows changed since the last takeChangedArea().
    bool hasChangedArea() const { return !mChanged.empty(); }
    /// Where the picture changed since the last call, in stage coordinates; starts afresh.
    ChangedArea::Taken takeChangedArea() { return mChanged.take(*this); }

    /// Reported to the back end: the frame rate changed.
    std::function<void(double)> onFrameRateChanged;

protected:
    void onListenersChanged(const std::string& type) override;

private:
    void updateHover(DisplayObject* target, double x, double y);
    void dispatchMouse(DisplayObject* target, const char* type, double x, double y);
    int mDesignW, mDesignH;
    double mDeviceW, mDeviceH;
    ScaleMode mScaleMode = ScaleMode::ShowAll;
    std::string mAlign;
    double mFrameRate = 40;
    Quality mQuality = Quality::Best;
    double mContentsScale = 1;
    bool mAutoOrients = false;
    std::string mOrientation = "default";
    std::weak_ptr<TextField> mFocus;
    bool mTouchPointMode = false;
    /// The pointer calls under way come from the primary touch point.
    bool mPointerFromTouch = false;
    Point mPointer;
    bool mPointerDown = false;
    std::weak_ptr<DisplayObject> mPressTarget;
    std::vector<std::weak_ptr<DisplayObject>> mHoverChain;
    int mPrimaryTouch = -1;
    /// The node each active touch point is over, for TOUCH_OUT.
    std::map<int, std::weak_ptr<DisplayObject>> mTouchTargets;
    ChangedArea mChanged;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
