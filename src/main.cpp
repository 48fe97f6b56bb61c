#include <cstdio>
#include <cstdlib>

int main()
{
    std::fputs("Quorvane: the windows are not built yet.\n", stdout);
    return EXIT_SUCCESS;
}
