// A shared library without the export table LoadLibrary needs.
extern "C" int kernel_test_not_a_module(void) {
    return 1;
}
