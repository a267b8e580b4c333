// Defaults of the sanitizers for every test program of the sanitizer build, so that a plain ctest
// or a test program started by hand runs as under scripts/test.sh; ASAN_OPTIONS, LSAN_OPTIONS and
// UBSAN_OPTIONS in the environment still override each of them.
//
// The leak checker reads the suppressions of scripts/lsan.supp (GF_LSAN_SUPPRESSIONS, its path):
// what the system's graphics, windowing and audio libraries keep for the life of the process.
// Undefined behaviour stops the program with the stack that led to it.
//
// intercept_tls_get_addr=0: the leak checker then scans no thread-local blocks that libraries
// loaded at run time allocate (Mesa's driver has one). To find the bounds of such a block, the
// sanitizer's __tls_get_addr hook assumes an old glibc layout whenever the block starts 16 bytes
// into a page, and reads a start and size from the 16 bytes before it. glibc 2.36 allocates the
// block with malloc, and the sanitizer's allocator keeps its chunk header there, so a block that
// lands at such an address (it depends on the process's heap layout: under ctest it did, run by
// hand it did not) gets a range of garbage ("glibc >=2.19 suspected" at verbosity=2), and the
// leak checker's stop-the-world tracer crashes reading it ("Tracer caught signal 11") after the
// test passed. Our own thread-local variables live in the program's static thread-local block,
// which is still scanned; what the driver allocates is suppressed in scripts/lsan.supp anyway.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
extern "C" const char* __lsan_default_options() {
  return "suppressions=" GF_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
