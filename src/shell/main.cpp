// The program's entry: the whole program runs inside runProgram.
#include "shell/shell.h"

int main() {
    runProgram();
    return 0;
}
