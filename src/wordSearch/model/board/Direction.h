// Grid directions: the compass names and their unit steps (column step, row step; rows grow down).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordSearch {

/// A unit step on the grid: x is the column step, y the row step.
struct Step {
    int x = 0;
    int y = 0;
    bool operator==(const Step&) const = default;
};

/// The step of a compass name ("E", "W", "N", "S", "NE", "SE", "SW", "NW"), or nullopt.
std::optional<Step> stepForDirectionName(std::string_view name);
/// The compass name of a unit step, or "" for a step that has none.
std::string_view directionName(Step step);
/// The steps of a list of names, in order; unknown names are skipped.
std::vector<Step> stepsForDirectionNames(const std::vector<std::string>& names);
/// The directions a board allows: the steps of the names, in order; a list without one known
/// name (a damaged setting) allows E alone, so that words still have a way to run.
std::vector<Step> allowedSteps(const std::vector<std::string>& names);
/// The piece-state suffix of a step: "1_0", "m1_m1", "0_0" (each component -1, 0 or 1).
std::string stepStateSuffix(Step step);
/// Each component reduced to its sign.
Step signOf(Step step);

}  // namespace wordSearch
