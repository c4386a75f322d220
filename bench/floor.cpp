// The floor of a program's run: a process that starts, does nothing and ends,
// built with the programs' flags and linked the same way.
int main()
{
    return 0;
}
