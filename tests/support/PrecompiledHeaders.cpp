// The program that carries the test programs' precompiled headers (tests/support/CMakeLists.txt).
int main()
{
    return 0;
}
