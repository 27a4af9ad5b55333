// Compiled once per edition with WS_EDITION_LITE set or not.
#include "wordSearch/model/Edition.h"

namespace wordSearch {
#ifdef WS_EDITION_LITE
const bool kIsLiteEdition = true;
#else
const bool kIsLiteEdition = false;
#endif
}  // namespace wordSearch
