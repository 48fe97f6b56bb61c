// Leaks on purpose. Built only for the sanitizer pass, where it must make LeakSanitizer
// report, so an option that silences leak detection cannot leave that pass green.
#include <cstdlib>
#include <cstring>

int main()
{
    char *volatile leaked = static_cast<char *>(std::malloc(77));
    std::memset(leaked, 'q', 77);
    leaked = nullptr;
    return 0;
}
