/* Kills the program just before its Nth change to the data folder, as a
 * power cut would, to check by hand that an operation leaves every file as
 * before or as after it.
 *
 *   cc -shared -fPIC -O2 -o /tmp/killat.so scripts/killat.c -ldl
 *   KILLAT_DIR=DATA KILLAT_AT=5 KILLAT_COUNT=/tmp/count \
 *     LD_PRELOAD=/tmp/killat.so build/bin/bridgeclub-script --dir DATA ...
 *
 * A change is a write of bytes to a regular file, a file created or
 * emptied, a truncation, a rename, a removal, a link or a folder made, when
 * its file lies inside KILLAT_DIR (its sub-folders too: the drive "a").
 * With KILLAT_AT unset or 0 nothing is killed; KILLAT_COUNT, when set,
 * always holds the number of changes counted so far, so that a first run
 * tells how many kill points an operation has. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static char data_dir[PATH_MAX];
static size_t data_dir_len;
static long kill_at;
static long counted;
static int ready;

static void setup(void)
{
    if (ready)
        return;
    ready = 1;
    const char* dir = getenv("KILLAT_DIR");
    if (dir && realpath(dir, data_dir))
        data_dir_len = strlen(data_dir);
    const char* at = getenv("KILLAT_AT");
    kill_at = at ? atol(at) : 0;
}

static int inside(const char* path)
{
    if (!data_dir_len || !path)
        return 0;
    if (strncmp(path, data_dir, data_dir_len) != 0)
        return 0;
    return path[data_dir_len] == '/' || path[data_dir_len] == '\0';
}

/* The absolute path of a name given to a call, resolving its folder only
 * (the name itself may not exist yet, or be a link). */
static int path_inside(int dirfd, const char* name)
{
    setup();
    if (!data_dir_len || !name)
        return 0;
    char full[PATH_MAX * 2];
    if (name[0] == '/') {
        snprintf(full, sizeof full, "%s", name);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            ssize_t n = readlink(link, base, sizeof base - 1);
            if (n < 0)
                return 0;
            base[n] = '\0';
        }
        snprintf(full, sizeof full, "%s/%s", base, name);
    }
    char folder[PATH_MAX * 2];
    snprintf(folder, sizeof folder, "%s", full);
    char* slash = strrchr(folder, '/');
    if (slash == folder)
        slash[1] = '\0';
    else if (slash)
        *slash = '\0';
    char resolved[PATH_MAX];
    if (!realpath(folder, resolved))
        return 0;
    return inside(resolved);
}

static int fd_inside(int fd)
{
    setup();
    if (!data_dir_len)
        return 0;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n < 0)
        return 0;
    target[n] = '\0';
    return inside(target);
}

static void change(void)
{
    ++counted;
    const char* count_file = getenv("KILLAT_COUNT");
    if (count_file) {
        static int (*real_open)(const char*, int, ...);
        static ssize_t (*real_write)(int, const void*, size_t);
        if (!real_open)
            real_open = dlsym(RTLD_NEXT, "open");
        if (!real_write)
            real_write = dlsym(RTLD_NEXT, "write");
        int fd = real_open(count_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            char text[32];
            int len = snprintf(text, sizeof text, "%ld\n", counted);
            (void)!real_write(fd, text, (size_t)len);
            close(fd);
        }
    }
    if (kill_at > 0 && counted == kill_at)
        raise(SIGKILL);
}

#define REAL(name) static __typeof__(name)* real_##name; if (!real_##name) real_##name = dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t count)
{
    REAL(write);
    if (count && fd_inside(fd))
        change();
    return real_write(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    REAL(pwrite);
    if (count && fd_inside(fd))
        change();
    return real_pwrite(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset)
{
    REAL(pwrite64);
    if (count && fd_inside(fd))
        change();
    return real_pwrite64(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int n)
{
    REAL(writev);
    if (fd_inside(fd))
        change();
    return real_writev(fd, iov, n);
}

ssize_t copy_file_range(int in, off_t* inoff, int out, off_t* outoff, size_t len, unsigned flags)
{
    REAL(copy_file_range);
    if (fd_inside(out))
        change();
    return real_copy_file_range(in, inoff, out, outoff, len, flags);
}

int ftruncate(int fd, off_t length)
{
    REAL(ftruncate);
    if (fd_inside(fd))
        change();
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off_t length)
{
    REAL(ftruncate64);
    if (fd_inside(fd))
        change();
    return real_ftruncate64(fd, length);
}

static int opens_a_change(int dirfd, const char* path, int flags)
{
    if (!(flags & (O_CREAT | O_TRUNC)) || !path_inside(dirfd, path))
        return 0;
    if (flags & O_TRUNC)
        return 1;
    /* O_CREAT alone changes the folder only when the file is new. */
    struct stat st;
    return fstatat(dirfd, path, &st, 0) != 0;
}

static mode_t mode_of(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
}

int open(const char* path, int flags, ...)
{
    REAL(open);
    va_list args;
    va_start(args, flags);
    mode_t mode = mode_of(flags, args);
    va_end(args);
    if (opens_a_change(AT_FDCWD, path, flags))
        change();
    return real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    REAL(open64);
    va_list args;
    va_start(args, flags);
    mode_t mode = mode_of(flags, args);
    va_end(args);
    if (opens_a_change(AT_FDCWD, path, flags))
        change();
    return real_open64(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    REAL(openat);
    va_list args;
    va_start(args, flags);
    mode_t mode = mode_of(flags, args);
    va_end(args);
    if (opens_a_change(dirfd, path, flags))
        change();
    return real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    REAL(openat64);
    va_list args;
    va_start(args, flags);
    mode_t mode = mode_of(flags, args);
    va_end(args);
    if (opens_a_change(dirfd, path, flags))
        change();
    return real_openat64(dirfd, path, flags, mode);
}

int rename(const char* from, const char* to)
{
    REAL(rename);
    if (path_inside(AT_FDCWD, from) || path_inside(AT_FDCWD, to))
        change();
    return real_rename(from, to);
}

int renameat(int fromdir, const char* from, int todir, const char* to)
{
    REAL(renameat);
    if (path_inside(fromdir, from) || path_inside(todir, to))
        change();
    return real_renameat(fromdir, from, todir, to);
}

int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned flags)
{
    REAL(renameat2);
    if (path_inside(fromdir, from) || path_inside(todir, to))
        change();
    return real_renameat2(fromdir, from, todir, to, flags);
}

int unlink(const char* path)
{
    REAL(unlink);
    if (path_inside(AT_FDCWD, path))
        change();
    return real_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    REAL(unlinkat);
    if (path_inside(dirfd, path))
        change();
    return real_unlinkat(dirfd, path, flags);
}

int remove(const char* path)
{
    REAL(remove);
    if (path_inside(AT_FDCWD, path))
        change();
    return real_remove(path);
}

int rmdir(const char* path)
{
    REAL(rmdir);
    if (path_inside(AT_FDCWD, path))
        change();
    return real_rmdir(path);
}

int mkdir(const char* path, mode_t mode)
{
    REAL(mkdir);
    if (path_inside(AT_FDCWD, path))
        change();
    return real_mkdir(path, mode);
}

int link(const char* from, const char* to)
{
    REAL(link);
    if (path_inside(AT_FDCWD, to))
        change();
    return real_link(from, to);
}

int symlink(const char* target, const char* path)
{
    REAL(symlink);
    if (path_inside(AT_FDCWD, path))
        change();
    return real_symlink(target, path);
}
