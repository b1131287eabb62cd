#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process grows past `octets`: the write
// that crosses the limit fails (EFBIG) as on a disk that fills up there.
class DisquePlein {
public:
    explicit DisquePlein(rlim_t octets) {
        getrlimit(RLIMIT_FSIZE, &precedente_);
        signal_precedent_ = std::signal(SIGXFSZ, SIG_IGN);  // the failed write, not the signal
        const rlimit limite{octets, precedente_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DisquePlein() {
        setrlimit(RLIMIT_FSIZE, &precedente_);
        std::signal(SIGXFSZ, signal_precedent_);
    }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

private:
    rlimit precedente_{};
    void (*signal_precedent_)(int) = nullptr;
};
