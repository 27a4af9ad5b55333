// FocusStop: a place that the keyboard's focus can stop at which is not a button (a slider, a grid).
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/geom/Geometry.h"

namespace lu {

class KeyScope;

/// A scope lists its stops (KeyScope::addStop). Tab visits a stop with the scope's buttons, in
/// reading order by its node; the focus ring surrounds the stop's focus area, and while the stop
/// has the focus it gets the keys first (all but Tab and Escape). A stop leaves its scope when
/// it is destroyed.
class FocusStop {
public:
    FocusStop() = default;
    FocusStop(const FocusStop&) = delete;
    FocusStop& operator=(const FocusStop&) = delete;
    virtual ~FocusStop();

    /// The node that places the stop in reading order; the stop is visited only while it shows.
    virtual std::shared_ptr<platform::DisplayObject> focusNode() const = 0;
    /// What the ring surrounds, in stage coordinates: the node's bounds unless a stop says more
    /// closely (a slider's bar and thumb, the grid's cursor tile).
    virtual platform::Rectangle focusArea() const;
    /// Whether the stop takes the focus now.
    virtual bool canFocus() const { return true; }
    /// A key (its SDL name) while the stop has the focus, or, for a scope's default stop, a key
    /// nothing else uses; `repeat` for a key held down. True when the stop used it.
    virtual bool focusKey(const std::string& key, bool repeat) = 0;

private:
    friend class KeyScope;
    KeyScope* mScope = nullptr;
};

}  // namespace lu
