// storeos_save_driver PATH TEXT...
// Saves each TEXT in turn as PATH through the platform layer and prints "ok"
// or the reason for each; run under strace by tst_storeos.
#include <cstdio>

#include "config/platform/StoreOs.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    for (int i = 2; i < argc; ++i) {
        const storeos::Reason reason = storeos::saveFile(argv[1], argv[i]);
        std::printf("%s\n", reason ? reason->c_str() : "ok");
    }
    return 0;
}
