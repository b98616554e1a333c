// For the browser version's tests: waits for one character of input, then
// ends with status 3, which whatever runs it must hand on.
#include <cstdio>

int main()
{
    std::getchar();
    return 3;
}
