/* The plain C reference of reading a text file: the file read in blocks of 1 MiB, its lines found
   with one memchr each, their number printed. */
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    static char block[1 << 20];
    FILE *file;
    size_t got, carry = 0;
    unsigned long long lines = 0;
    if (argc != 2 || (file = fopen(argv[1], "rb")) == NULL)
        return 2;
    while ((got = fread(block + carry, 1, sizeof block - carry, file)) > 0) {
        const char *p = block, *end = block + carry + got, *nl;
        while ((nl = memchr(p, '\n', (size_t)(end - p))) != NULL) {
            ++lines;
            p = nl + 1;
        }
        carry = (size_t)(end - p);
        if (carry == sizeof block)
            carry = 0; /* a line longer than the block */
        memmove(block, p, carry);
    }
    fclose(file);
    printf("%llu\n", lines + (carry > 0));
    return 0;
}
