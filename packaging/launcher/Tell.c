#include "OldSymbols.h"

#include "Launcher.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

static const char title[] = "MIRZO 2012";

/* The first folder of PATH (or the usual ones) holding `tool` as a program. */
static int find_tool(const char *tool, char *path, size_t size)
{
    const char *search = getenv("PATH");
    if (!search || !*search)
        search = "/usr/local/bin:/usr/bin:/bin";
    while (*search) {
        const char *end = strchr(search, ':');
        const size_t length = end ? (size_t)(end - search) : strlen(search);
        if (length > 0 && length + strlen(tool) + 2 < size) {
            memcpy(path, search, length);
            path[length] = '/';
            strcpy(path + length + 1, tool);
            if (access(path, X_OK) == 0)
                return 1;
        }
        search += length + (end ? 1 : 0);
    }
    return 0;
}

/* Shows the message with the first dialog tool the desktop has; 0 when there is none, or no
 * display to show it on. */
static int show_window(const char *message)
{
    const char *x11 = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    const int has_x11 = x11 && *x11;
    if (!has_x11 && !(wayland && *wayland))
        return 0;
    char text[8192];
    snprintf(text, sizeof text, "%s", message);
    /* Each tool with its arguments; those drawing on X alone come last. */
    const char *const zenity[] = {"zenity", "--error", "--no-markup", "--title", title, "--text", text, 0};
    const char *const kdialog[] = {"kdialog", "--title", title, "--error", text, 0};
    const char *const yad[] = {"yad", "--image=dialog-error", "--title", title, "--text", text, "--button=OK", 0};
    const char *const gxmessage[] = {"gxmessage", "-center", "-title", title, text, 0};
    const char *const xmessage[] = {"xmessage", "-center", "-title", title, text, 0};
    const char *const *const tools[] = {zenity, kdialog, yad, gxmessage, xmessage};
    const int x11_only = 3;
    for (int i = 0; i < (int)(sizeof tools / sizeof *tools); ++i) {
        char path[PATH_SIZE];
        if ((i >= x11_only && !has_x11) || !find_tool(tools[i][0], path, sizeof path))
            continue;
        const pid_t child = fork();
        if (child == 0) {
            execv(path, (char *const *)tools[i]);
            _exit(127);
        }
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) != 127)
            return 1;
    }
    return 0;
}

void tell(const char *message)
{
    fprintf(stderr, "%s: %s\n", title, message);
    fflush(stderr);
    show_window(message);
}
