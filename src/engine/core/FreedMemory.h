#pragma once

namespace Engine {

// Keeps the memory the process frees for its own next allocations instead of
// handing it back to the system as soon as the heap's top is free: a burst of
// deaths frees bodies and effect copies and then makes new ones, and memory
// handed back costs a page fault for every 4 KB touched again (about a
// millisecond for twenty bodies shattering in one frame). Holds up to 64 MB
// unreturned. Without the GNU allocator it does nothing.
void KeepFreedMemory();

}  // namespace Engine
