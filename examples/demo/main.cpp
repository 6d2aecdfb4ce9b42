// zel demo: shows what the libraries can do so far. Usage: zel_demo [output folder]
#include <zel/base.h>
#include <zel/math.h>
#include <zel/gui.h>
#include <zel/geo.h>
#include <zel/chem.h>

#include <cstdio>

int main(int, char**) {
    std::printf("zel %s\n", ZEL_VERSION_STRING);
    return 0;
}
