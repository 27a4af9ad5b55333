// Grid directions: the compass names and their unit steps.
#include "wordSearch/model/board/Direction.h"

#include <array>
#include <utility>

namespace wordSearch {

namespace {

// One table pairs each compass name with its unit step, and lookups in either direction scan it,
// so a name and its step cannot drift apart. List conversion builds on the name lookup, while the
// piece-state suffix reduces a step to its signs first and so takes longer steps too.
constexpr std::array<std::pair<std::string_view, Step>, 8> DIRECTIONS = {{
    {"E", {1, 0}},
    {"W", {-1, 0}},
    {"N", {0, -1}},
    {"S", {0, 1}},
    {"SE", {1, 1}},
    {"NE", {1, -1}},
    {"SW", {-1, 1}},
    {"NW", {-1, -1}},
}};

int sign(int v) { return (v > 0) - (v < 0); }

std::string component(int v) { return v < 0 ? "m1" : (v > 0 ? "1" : "0"); }

}  // namespace

std::optional<Step> stepForDirectionName(std::string_view name) {
    for (const auto& [n, step] : DIRECTIONS) {
        if (n == name) return step;
    }
    return std::nullopt;
}

std::string_view directionName(Step step) {
    for (const auto& [n, s] : DIRECTIONS) {
        // The match is exact: {2, 0} has no name here unless the caller reduces it with signOf
        // first.
        if (s == step) return n;
    }
    return {};
}

std::vector<Step> stepsForDirectionNames(const std::vector<std::string>& names) {
    std::vector<Step> steps;
    for (const std::string& name : names) {
        if (auto step = stepForDirectionName(name)) steps.push_back(*step);
    }
    return steps;
}

std::vector<Step> allowedSteps(const std::vector<std::string>& names) {
    std::vector<Step> steps = stepsForDirectionNames(names);
    if (steps.empty()) steps.push_back({1, 0});
    return steps;
}

std::string stepStateSuffix(Step step) {
    // component tells only negative, zero and positive apart; {-3, 2} becomes {-1, 1} and gives
    // "m1_1".
    const Step s = signOf(step);
    return component(s.x) + "_" + component(s.y);
}

Step signOf(Step step) { return {sign(step.x), sign(step.y)}; }

}  // namespace wordSearch
