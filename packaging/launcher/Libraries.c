/*
 * Finds a shared library on the running machine and tells whether it can stand in for the image's
 * copy. machine_library asks the loader's cache first, then tries fixed folders, and takes a
 * candidate only if it starts with the ELF magic. machine_library_suffices collects the symbol
 * versions both files define and wants each of the image's among the machine's; when neither
 * defines any, the numbers in the file names decide. Records are copied out of the mapped files
 * with memcpy, as their offsets need not suit the alignment of the structs.
 */
#include "OldSymbols.h"

#include "Launcher.h"

#include <elf.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

/* The loader's cache: "glibc-ld.so.cache1.1", then its entries and the strings they point to
 * (offsets from the start of that header). Older caches put it after an entry table of their
 * own ("ld.so-1.7.0"). */
static const char cache_magic[] = "glibc-ld.so.cache1.1";

struct cache_header {
    /* Stored without a terminating zero: 20 characters, which puts count at offset 20 and makes
       the header 48 bytes long. */
    char magic[sizeof cache_magic - 1];
    unsigned int count;
    unsigned int string_size;
    unsigned char flags;
    unsigned char padding[3];
    unsigned int extension;
    unsigned int unused[3];
};

struct cache_entry {
    int flags;
    /* Offsets from the header's first byte: key leads to the soname, value to the path of the
       library's file. */
    unsigned int key;
    unsigned int value;
    unsigned int os_version;
    unsigned long long hwcap;
};

/* An entry of a library for x86-64 programs (the loader's FLAG_ELF_LIBC6 | FLAG_X8664_LIB64). */
enum { CACHE_X86_64_LIBRARY = 0x0303 };

struct mapped {
    const char *data;
    size_t size;
};

/* On 1 the caller owns the mapping and has to pass it to unmap_file; on 0 nothing stays open and
   `file` is left as it was. */
static int map_file(const char *path, struct mapped *file)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const off_t size = lseek(fd, 0, SEEK_END);
    /* An empty file (0) and a failed lseek (-1) both count as a failed mapping, since mmap refuses
       a length of zero. */
    void *data = size > 0 ? mmap(0, (size_t)size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (data == MAP_FAILED)
        return 0;
    file->data = data;
    file->size = (size_t)size;
    return 1;
}

static void unmap_file(struct mapped *file)
{
    munmap((void *)file->data, file->size);
}

/* A file that is there and is an ELF file (an empty or broken one is no library). */
static int is_library(const char *path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char magic[SELFMAG];
    const ssize_t got = read(fd, magic, sizeof magic);
    close(fd);
    return got == SELFMAG && memcmp(magic, ELFMAG, SELFMAG) == 0;
}

/* The first entry that matches the soname, leads to an ELF file and fits into `path` with its
   terminator wins; `path` is written only then. */
static int from_cache(const char *soname, char *path, size_t size)
{
    struct mapped cache;
    if (!map_file("/etc/ld.so.cache", &cache))
        return 0;
    int found = 0;
    const char *start = memmem(cache.data, cache.size, cache_magic, sizeof cache_magic - 1);
    if (start && (size_t)(start - cache.data) + sizeof(struct cache_header) <= cache.size) {
        struct cache_header header;
        memcpy(&header, start, sizeof header);
        /* The entries' offsets count from the header, which may lie behind an older table, so they
           are checked against the bytes from there to the end. */
        const size_t room = cache.size - (size_t)(start - cache.data);
        for (unsigned i = 0; i < header.count && !found; ++i) {
            /* With a header of 48 bytes and entries of 24, entry 2 starts at 48 + 2 * 24 = 96. */
            const size_t at = sizeof header + i * sizeof(struct cache_entry);
            if (at + sizeof(struct cache_entry) > room)
                break;
            struct cache_entry entry;
            memcpy(&entry, start + at, sizeof entry);
            if ((entry.flags & 0xffff) != CACHE_X86_64_LIBRARY || entry.key >= room || entry.value >= room)
                continue;
            const char *key = start + entry.key;
            const char *value = start + entry.value;
            /* Both strings must end inside the mapping before strcmp, strlen and open read them up
               to their zero. */
            if (!memchr(key, 0, room - entry.key) || !memchr(value, 0, room - entry.value))
                continue;
            if (strcmp(key, soname) == 0 && is_library(value) && strlen(value) < size) {
                strcpy(path, value);
                found = 1;
            }
        }
    }
    unmap_file(&cache);
    return found;
}

/* Returns 1 with the file's path in `path`. On 0 `path` may still hold the last folder tried, so
   its text means nothing then. */
int machine_library(const char *soname, char *path, size_t size)
{
    if (from_cache(soname, path, size))
        return 1;
    static const char *const folders[] = {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64",
                                          "/lib", "/usr/lib"};
    for (size_t i = 0; i < sizeof folders / sizeof *folders; ++i) {
        const int length = snprintf(path, size, "%s/%s", folders[i], soname);
        /* A length of `size` or more means that snprintf cut the path short; such a path is not
           tried. */
        if (length > 0 && (size_t)length < size && is_library(path))
            return 1;
    }
    return 0;
}

/* The symbol versions a library defines, as one text of names each followed by a newline; its
 * own name (the base version) left out. Empty when it defines none or is not a 64-bit ELF. */
static void defined_versions(const char *path, char *names, size_t size)
{
    /* Set before anything can fail, so that each early exit leaves a valid empty text. */
    names[0] = 0;
    struct mapped file;
    if (!map_file(path, &file))
        return;
    const char *data = file.data;
    Elf64_Ehdr header;
    if (file.size < sizeof header)
        goto done;
    memcpy(&header, data, sizeof header);
    if (memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64
        || header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shoff + (size_t)header.e_shnum * sizeof(Elf64_Shdr) > file.size)
        goto done;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        memcpy(&section, data + header.e_shoff + i * sizeof section, sizeof section);
        /* In this kind of section sh_link is the index of the string table with the names and
           sh_info the number of definitions. */
        if (section.sh_type != SHT_GNU_verdef || section.sh_link >= header.e_shnum)
            continue;
        Elf64_Shdr strings;
        memcpy(&strings, data + header.e_shoff + section.sh_link * sizeof strings, sizeof strings);
        if (section.sh_offset + section.sh_size > file.size || strings.sh_offset + strings.sh_size > file.size)
            goto done;
        size_t at = section.sh_offset;
        for (unsigned n = 0; n < section.sh_info && at + sizeof(Elf64_Verdef) <= section.sh_offset + section.sh_size; ++n) {
            Elf64_Verdef definition;
            memcpy(&definition, data + at, sizeof definition);
            Elf64_Verdaux aux;
            if (at + definition.vd_aux + sizeof aux > file.size)
                goto done;
            /* Only the first auxiliary record is read: it names the version itself, later ones
               name the versions it builds on. */
            memcpy(&aux, data + at + definition.vd_aux, sizeof aux);
            if (!(definition.vd_flags & VER_FLG_BASE) && aux.vda_name < strings.sh_size) {
                const char *name = data + strings.sh_offset + aux.vda_name;
                const size_t length = strnlen(name, strings.sh_size - aux.vda_name);
                const size_t used = strlen(names);
                if (used + length + 2 < size) {
                    memcpy(names + used, name, length);
                    names[used + length] = '\n';
                    names[used + length + 1] = 0;
                }
            }
            /* vd_next counts from the current definition and is zero in the last one; going on
               would read that one again. */
            if (definition.vd_next == 0)
                break;
            at += definition.vd_next;
        }
    }
done:
    unmap_file(&file);
}

/* The version numbers after ".so." in the name of the file a path leads to (libz.so.1.2.13),
 * compared number by number: <0, 0, >0. */
static int compare_file_versions(const char *machine, const char *image)
{
    char a[PATH_SIZE], b[PATH_SIZE];
    /* Follows links, so that libz.so.1 gives the full number of the file behind it. A path that
       does not resolve counts as equal. */
    if (!realpath(machine, a) || !realpath(image, b))
        return 0;
    const char *x = strstr(strrchr(a, '/'), ".so.");
    const char *y = strstr(strrchr(b, '/'), ".so.");
    if (!x || !y)
        return 0;
    x += 4;
    y += 4;
    while (*x || *y) {
        /* Numbers, not text, are compared: 1.2.13 is above 1.2.9 since 13 > 9. A name that has run
           out yields 0, so 1.2 equals 1.2.0. */
        const long p = strtol(x, (char **)&x, 10);
        const long q = strtol(y, (char **)&y, 10);
        if (p != q)
            return p < q ? -1 : 1;
        if (*x == '.')
            ++x;
        if (*y == '.')
            ++y;
        /* strtol does not move past a character that starts no number, so the loop would never end
           on one. */
        if ((*x && (*x < '0' || *x > '9')) || (*y && (*y < '0' || *y > '9')))
            break;
    }
    return 0;
}

/* If only the machine's library defines versions it suffices, as nothing is asked of it; if only
   the image's does, it fails at the first name. */
int machine_library_suffices(const char *machine, const char *image)
{
    static char have[65536], need[65536];
    defined_versions(machine, have, sizeof have);
    defined_versions(image, need, sizeof need);
    if (!need[0] && !have[0])
        return compare_file_versions(machine, image) >= 0;
    for (const char *name = need; *name;) {
        const char *end = strchr(name, '\n');
        int found = 0;
        for (const char *other = have; *other && !found;) {
            const char *other_end = strchr(other, '\n');
            /* Lengths are compared first, so that a name which is merely the beginning of another
               does not match it. */
            found = other_end - other == end - name && memcmp(other, name, (size_t)(end - name)) == 0;
            other = other_end + 1;
        }
        if (!found)
            return 0;
        name = end + 1;
    }
    return 1;
}
