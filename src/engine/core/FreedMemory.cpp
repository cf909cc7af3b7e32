#include "engine/core/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ under the GNU library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

}  // namespace Engine
