// Linked into the sanitizer builds of the program and its tests only. The
// locale data glibc loads for newlocale (the paper of a PDF) is cached for the
// life of the process and never freed: glibc's own, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
