// StageFitter: fits the design space to the device at the stage's resize notices and keeps the screen landscape.
#pragma once

namespace platform {
class DisplayObject;
class Event;
}  // namespace platform

namespace wordSearch {

/// Prepares the stage for the device and applies computeStageLayout to the root and the layout
/// bounds: on a phone once, at the stage's first resize notice (the root scales and centres
/// itself); on a desktop at fit() and at every resize notice (the platform letterboxes).
/// Refuses every turn of the device away from the two landscape sides.
class StageFitter {
public:
    /// Sets the stage's scale mode on a phone, subscribes to its resize and orientation notices
    /// and, except on Android, turns automatic re-orientation on. `root` outlives the fitter.
    explicit StageFitter(platform::DisplayObject& root);
    ~StageFitter();
    StageFitter(const StageFitter&) = delete;
    StageFitter& operator=(const StageFitter&) = delete;

    /// Applies the layout for the stage, the screen and the window as they are now. A device
    /// fact the platform cannot give leaves the bounds as they were.
    void fit();

private:
    void onStageResize(platform::Event& event);
    void onOrientationChanging(platform::Event& event);

    platform::DisplayObject& mRoot;
};

}  // namespace wordSearch
