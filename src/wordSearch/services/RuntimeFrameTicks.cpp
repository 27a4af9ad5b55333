// The running platform's clock and frame tick as the model sees them.
#include "wordSearch/services/RuntimeFrameTicks.h"

#include "platform/runtime/Runtime.h"

namespace wordSearch {

double RuntimeFrameTicks::milliseconds() const { return platform::Runtime::current().getTimer(); }

void RuntimeFrameTicks::post(std::function<void()> task) { platform::Runtime::current().post(std::move(task)); }

double RuntimeClock::milliseconds() const { return platform::Runtime::current().getTimer(); }

}  // namespace wordSearch
