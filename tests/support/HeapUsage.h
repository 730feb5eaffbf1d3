#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TESTSUPPORT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTSUPPORT_ASAN 1
#endif
#endif

#ifdef TESTSUPPORT_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace testsupport {

// Bytes the program holds on the heap right now, from the sanitizer's allocator when it runs.
inline std::size_t HeapBytesInUse() {
#ifdef TESTSUPPORT_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace testsupport
