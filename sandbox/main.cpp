// vendelo-sandbox --port N: serves the local imitation of the sites on 127.0.0.1 until it is
// interrupted. Point the program at it with Settings rows naming 127.0.0.1:N as every site's host.
#include "sandbox/sandbox.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    int port = 8080;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: vendelo-sandbox [--port N]\n";
            return 2;
        }
    }
    if (port <= 0 || port > 65535) {
        std::cerr << "vendelo-sandbox: the port must lie from 1 to 65535\n";
        return 2;
    }

    // The server threads must not see the signals; this thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    vendelo::sandbox::Sandbox sandbox;
    if (sandbox.start(port) < 0) {
        std::cerr << "vendelo-sandbox: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    std::cout << "vendelo-sandbox serving http://" << sandbox.host() << "/ (Ctrl+C stops it)" << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    sandbox.stop();
    return 0;
}
