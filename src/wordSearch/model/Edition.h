// The build-time edition: full, or ad-supported ("lite"). Defined by the executable.
#pragma once

namespace wordSearch {

/// True in wordsearch-lite, the ad-supported edition.
extern const bool kIsLiteEdition;

}  // namespace wordSearch
