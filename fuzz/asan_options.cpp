// AddressSanitizer's defaults for every fuzz target.
//
// ASan records the call stack of every allocation and every free in a store that is never
// emptied, one entry per distinct stack. The readers under test recurse as deep as their input
// nests, so nearly every new input shape brings new stacks of up to 30 frames, and a target's
// memory grew by 250-300 MB per million runs until the 2 GB limit ended the campaign. Eight
// frames still name the allocating function and its caller in a report, and keep the number of
// distinct stacks small.
extern "C" const char* __asan_default_options() { return "malloc_context_size=8"; }
