// silent_socket.cpp -- a unix socket that takes every connection and never answers, as a speech server that
// hangs: silent_socket PATH SECONDS holds the connections that long, then lets them go and removes PATH
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: silent_socket PATH SECONDS\n");
        return 2;
    }
    const std::string path = argv[1];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 8) != 0) {
        std::perror("silent_socket");
        return 1;
    }
    std::vector<int> connections;
    while (std::chrono::steady_clock::now() < until) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 100) != 1) continue;
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        connections.push_back(connection);
        std::printf("taken\n");              // the caller counts the connections
        std::fflush(stdout);
    }
    for (int connection : connections) close(connection);
    close(listener);
    unlink(path.c_str());
    return 0;
}
