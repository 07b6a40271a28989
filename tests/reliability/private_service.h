#pragma once

#include <sys/types.h>

#include <QString>

namespace blinkora::testing {

// A daemon of the test environment (tests/env/start-*.sh) started for one test only, in a state
// folder of its own, so that a test may kill it without touching the servers other tests share.
// The destructor stops whatever is left of it by PID and removes the folder.
class PrivateService {
public:
    // name: a short word for the folder, which also carries the process id, so that tests
    // running at the same time never share one (Unix socket paths are short). Starts nothing.
    explicit PrivateService(const QString& name);
    ~PrivateService();
    PrivateService(const PrivateService&) = delete;
    PrivateService& operator=(const PrivateService&) = delete;

    // A PulseAudio with a null sink on soundSocket(); false (with the script's output in
    // *log) when it did not come up.
    bool startSoundServer(QString* log);
    // speech-dispatcher (espeak-ng) on speechSocket(), speaking into this service's sound
    // server, which must run.
    bool startSpeech(QString* log);

    QString soundSocket() const;
    QString speechSocket() const;
    pid_t soundServerPid() const;
    pid_t speechPid() const;

    // The fault: SIGKILL for the process and the helpers it started (speech-dispatcher's
    // synthesis modules), with no chance to clean up. Returns once it has gone.
    static void kill(pid_t pid);

private:
    QString folder(const char* part) const;

    QString root_;
    bool sound_ = false;
    bool speech_ = false;
};

}  // namespace blinkora::testing
