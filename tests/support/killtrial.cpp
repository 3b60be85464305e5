/*
 * Forks a child that saves over and over, counts its bytes through a pipe, and kills it after a
 * random wait.
 */
#include "support/killtrial.hpp"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

KillOutcome KillWhileSaving(const std::function<void(int toParent)>& saveForever, int saves,
                            unsigned maxDelayMicros, std::mt19937& rng) {
    KillOutcome out;
#ifndef __EMSCRIPTEN__
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return out;
    const pid_t child = ::fork();
    if (child < 0) return out;
    if (child == 0) {
        ::close(pipeFds[0]);
        saveForever(pipeFds[1]);
        ::_exit(4);  // saveForever never returns
    }
    ::close(pipeFds[1]);
    // Also ends if the child dies early: with the parent's write end closed, read then returns 0.
    for (char message = 0; out.started < saves && ::read(pipeFds[0], &message, 1) == 1;) {
        ++out.started;
        out.heard += message;
    }
    // The check keeps the remainder from dividing by zero; 500 gives waits of 0 to 499.
    if (maxDelayMicros > 0) ::usleep(static_cast<useconds_t>(rng() % maxDelayMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    char rest[256];
    // Collects what was written before the kill: with saves at 3 and five bytes sent, started is 3
    // and heard holds five.
    for (ssize_t n; (n = ::read(pipeFds[0], rest, sizeof rest)) > 0;)
        out.heard.append(rest, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    out.killed = WIFSIGNALED(status);
#else
    (void)saveForever, (void)saves, (void)maxDelayMicros, (void)rng;
#endif
    return out;
}
