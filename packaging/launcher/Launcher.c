#include "OldSymbols.h"

#include "Launcher.h"

#include <dirent.h>
#include <errno.h>
#include <gnu/libc-version.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/auxv.h>
#include <unistd.h>

/* Where the image keeps what the launcher reads and starts, relative to its root. */
static const char program_name[] = ".mirzo2012";
static const char requirements_name[] = "runtime/requirements";
static const char compat_name[] = "runtime/compat";
static const char helper_name[] = "runtime/libexec/QtWebEngineProcess";
/* The machine's dynamic loader, by the path every x86-64 program names. */
static const char loader[] = "/lib64/ld-linux-x86-64.so.2";

/* The image's root: the folder of this file. Started by the loader (a stick that gives no file
 * the right to run), the kernel knows only the loader, and the name it was given stands. */
static int image_root(const char *argv0, char *root)
{
    char self[PATH_SIZE];
    const int by_loader = getauxval(AT_BASE) == 0;
    if (by_loader) {
        if (!realpath(argv0, self))
            return 0;
    } else {
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0)
            return 0;
        self[length] = 0;
    }
    char *slash = strrchr(self, '/');
    if (!slash)
        return 0;
    *slash = 0;
    strcpy(root, self[0] ? self : "/");
    return 1;
}

static void join(char *out, const char *root, const char *name)
{
    snprintf(out, PATH_SIZE, "%s/%s", root, name);
}

/* "2.36" against "2.31": <0, 0, >0. */
static int compare_versions(const char *a, const char *b)
{
    while (*a || *b) {
        char *end_a, *end_b;
        const long x = strtol(a, &end_a, 10);
        const long y = strtol(b, &end_b, 10);
        if (x != y)
            return x < y ? -1 : 1;
        a = *end_a == '.' ? end_a + 1 : end_a;
        b = *end_b == '.' ? end_b + 1 : end_b;
        if (end_a == a && end_b == b && !*a && !*b)
            break;
        if ((*a && (*a < '0' || *a > '9')) || (*b && (*b < '0' || *b > '9')))
            break;
    }
    return 0;
}

/* What to install when a library is missing, by the library's family. */
static const char *advice(const char *soname)
{
    static const char *const graphics[] = {"libGL", "libEGL", "libOpenGL", "libGLX", "libGLdispatch", "libgbm", "libdrm"};
    for (size_t i = 0; i < sizeof graphics / sizeof *graphics; ++i)
        if (strncmp(soname, graphics[i], strlen(graphics[i])) == 0)
            return "Instale o pacote OpenGL/Mesa da sua distribuição. / Install your distribution's OpenGL/Mesa package.";
    return "Instale os pacotes que faltam pelo gerenciador de pacotes da sua distribuição. / "
           "Install the missing packages with your distribution's package manager.";
}

static void append(char *text, size_t size, const char *part)
{
    const size_t used = strlen(text);
    if (used + 1 < size)
        snprintf(text + used, size - used, "%s", part);
}

/* Checks the requirements file: the C library's version, then the base libraries. Returns 0
 * and tells the visitor when this machine cannot run the program. */
static int machine_suffices(const char *root)
{
    char path[PATH_SIZE];
    join(path, root, requirements_name);
    FILE *file = fopen(path, "re");
    if (!file) {
        char message[PATH_SIZE + 256];
        snprintf(message, sizeof message, "Este CD está incompleto (falta %s). / This CD is incomplete (%s is missing).", path, path);
        tell(message);
        return 0;
    }
    char missing[4096] = "";
    const char *hint = 0;
    char line[512];
    int ok = 1;
    while (ok && fgets(line, sizeof line, file)) {
        char kind[32], name[256], package[256];
        const int fields = sscanf(line, "%31s %255s %255s", kind, name, package);
        if (fields >= 2 && strcmp(kind, "glibc") == 0) {
            const char *have = gnu_get_libc_version();
            if (compare_versions(have, name) < 0) {
                char message[1024];
                snprintf(message, sizeof message,
                         "Este CD precisa de um Linux de 2023 ou mais novo: a biblioteca C (glibc) %s ou mais nova; "
                         "este computador tem a %s.\n\n"
                         "This CD needs a Linux desktop from 2023 or newer: the C library (glibc) %s or newer; "
                         "this computer has %s.",
                         name, have, name, have);
                tell(message);
                ok = 0;
            }
        } else if (fields == 3 && strcmp(kind, "library") == 0) {
            char found[PATH_SIZE];
            if (!machine_library(name, found, sizeof found)) {
                append(missing, sizeof missing, "\n    ");
                append(missing, sizeof missing, name);
                append(missing, sizeof missing, " (Debian: ");
                append(missing, sizeof missing, package);
                append(missing, sizeof missing, ")");
                const char *this_hint = advice(name);
                if (!hint)
                    hint = this_hint;
                else if (strcmp(hint, this_hint) != 0)
                    hint = advice("");
            }
        }
    }
    fclose(file);
    if (ok && missing[0]) {
        char message[8192];
        snprintf(message, sizeof message,
                 "Faltam neste computador bibliotecas de que o programa precisa. / "
                 "This computer lacks libraries the program needs:%s\n\n%s",
                 missing, hint);
        tell(message);
        ok = 0;
    }
    return ok;
}

/* The libraries the image carries for machines whose own are older (runtime/compat/<name>/,
 * one library a folder): each folder whose library the machine's own cannot stand in for goes
 * first on the library path, before the program loads. */
static void choose_compat_libraries(const char *root)
{
    char compat[PATH_SIZE];
    join(compat, root, compat_name);
    DIR *folder = opendir(compat);
    if (!folder)
        return;
    char chosen[8 * PATH_SIZE] = "";
    const struct dirent *entry;
    while ((entry = readdir(folder))) {
        if (entry->d_name[0] == '.')
            continue;
        char image[PATH_SIZE], machine[PATH_SIZE];
        snprintf(image, sizeof image, "%s/%s/%s", compat, entry->d_name, entry->d_name);
        if (access(image, R_OK) != 0)
            continue;
        if (machine_library(entry->d_name, machine, sizeof machine) && machine_library_suffices(machine, image))
            continue;
        if (chosen[0])
            append(chosen, sizeof chosen, ":");
        append(chosen, sizeof chosen, compat);
        append(chosen, sizeof chosen, "/");
        append(chosen, sizeof chosen, entry->d_name);
    }
    closedir(folder);
    if (!chosen[0])
        return;
    const char *before = getenv("LD_LIBRARY_PATH");
    if (before && *before) {
        append(chosen, sizeof chosen, ":");
        append(chosen, sizeof chosen, before);
    }
    setenv("LD_LIBRARY_PATH", chosen, 1);
}

int main(int argc, char **argv)
{
    (void)argc;
    char root[PATH_SIZE];
    if (!image_root(argv[0], root)) {
        tell("Não foi possível achar a pasta do programa. / The program's folder cannot be found.");
        return 1;
    }
    if (!machine_suffices(root))
        return 1;
    choose_compat_libraries(root);

    char program[PATH_SIZE], helper[PATH_SIZE];
    join(program, root, program_name);
    join(helper, root, helper_name);
    /* A stick mounted so that no file may run (FAT32 as desktops mount it): the program runs
     * through the loader, and the web engine keeps its pages in its own process. */
    if (access(helper, X_OK) != 0) {
        const char *flags = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
        char all[4096];
        snprintf(all, sizeof all, "%s%s--single-process", flags ? flags : "", flags && *flags ? " " : "");
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", all, 1);
    }
    if (access(program, R_OK) != 0) {
        char message[2 * PATH_SIZE + 256];
        snprintf(message, sizeof message, "Este CD está incompleto (falta %s). / This CD is incomplete (%s is missing).", program, program);
        tell(message);
        return 1;
    }
    if (access(program, X_OK) == 0) {
        argv[0] = program;
        execv(program, argv);
    } else {
        char **arguments = calloc((size_t)argc + 2, sizeof *arguments);
        if (arguments) {
            arguments[0] = (char *)loader;
            arguments[1] = program;
            for (int i = 1; i < argc; ++i)
                arguments[i + 1] = argv[i];
            execv(loader, arguments);
        }
    }
    char message[PATH_SIZE + 512];
    snprintf(message, sizeof message, "Não foi possível iniciar %s: %s / Cannot start %s: %s", program, strerror(errno), program,
             strerror(errno));
    tell(message);
    return 1;
}
