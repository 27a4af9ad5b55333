// GameEvent: a named, synchronous event with an optional, typed parameters record.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace pugi {
class xml_document;
}

namespace lu {

class ControlledEventDispatcher;
class LuButton;

/// The parameters record of a GameEvent. The set of keys is fixed; each key is an optional field
/// and an unset field means the sender did not put that key in the record. Pointers are
/// non-owning and valid while the event is being dispatched.
struct GameEventParameters {
    /// `button`: the LuButton that was pressed (button events, dialog answers).
    LuButton* button = nullptr;
    /// `sender`: the dialog that raised a dialog answer.
    ControlledEventDispatcher* sender = nullptr;
    /// `value`: a number (slider value within its range, volumes 0..1, grid density).
    std::optional<double> value;
    /// `slotNumber`: the chosen save slot.
    std::optional<int> slotNumber;
    /// `data`: the name of the pressed option button.
    std::optional<std::string> data;
    /// `command`: the trimmed text of a debug console command.
    std::optional<std::string> command;
    /// `xml`: the parsed document of a finished XML load.
    std::shared_ptr<const pugi::xml_document> xml;
    /// `event`: the ad network extension's own event.
    std::shared_ptr<const platform::Event> event;
};

/// A non-bubbling event with a text type and an optional parameters record.
class GameEvent : public platform::Event {
public:
    using Parameters = GameEventParameters;

    /// An event named `type` carrying `parameters` (none by default).
    explicit GameEvent(std::string type, std::optional<Parameters> parameters = std::nullopt)
        : platform::Event(std::move(type), false, false), mParameters(std::move(parameters)) {}

    /// The record, or null when the event carries none.
    const Parameters* getParameters() const { return mParameters ? &*mParameters : nullptr; }
    /// Drops the record.
    void cleanup() { mParameters.reset(); }

private:
    std::optional<Parameters> mParameters;
};

/// The parameters record of `event` when it is a GameEvent that carries one, else null.
inline const GameEventParameters* parametersOf(const platform::Event& event) {
    const auto* gameEvent = dynamic_cast<const GameEvent*>(&event);
    return gameEvent ? gameEvent->getParameters() : nullptr;
}

}  // namespace lu
