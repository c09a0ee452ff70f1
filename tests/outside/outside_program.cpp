// Another program on a company's database, for the tests of what the program leaves to others:
//   read <db>    reads the chart read-only and ends (prints its rows)
//   hold <db>    takes the write lock, prints "held", keeps it until a line comes on its input
//   locks <db>   prints the process holding a lock on the database file and the one holding byte
//                128 of its shared-memory file (0 for none), as another process sees them
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

long holder(const std::string &aPath, off_t aStart, off_t aLength) {
    const int fd = open(aPath.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = aStart;
    lock.l_len = aLength;
    long pid = -1;
    if (fcntl(fd, F_GETLK, &lock) == 0) pid = lock.l_type == F_UNLCK ? 0 : long(lock.l_pid);
    // This process holds no lock of its own on the file: closing it drops nothing.
    close(fd);
    return pid;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    const std::string what = argv[1], path = argv[2];
    if (what == "locks") {
        std::printf("%ld %ld\n", holder(path, 0, 0), holder(path + "-shm", 128, 1));
        return 0;
    }
    sqlite3 *db = nullptr;
    const int flags = what == "read" ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) return 1;
    int rc = 1;
    if (what == "read") {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Chart", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            std::printf("%d\n", sqlite3_column_int(st, 0));
            rc = 0;
        }
        sqlite3_finalize(st);
    } else if (what == "hold") {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM Chart WHERE 0;", nullptr, nullptr, nullptr) == SQLITE_OK) {
            std::printf("held\n");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            rc = 0;
        }
    }
    sqlite3_close(db);
    return rc;
}
