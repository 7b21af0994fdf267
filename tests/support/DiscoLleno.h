// A disk that fills up, for tests of what a failed write leaves behind.
#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process may grow past `bytes`: a write beyond that
// fails (EFBIG) as it would on a full disk (ENOSPC), short writes included. Needs no
// privileges and touches no shared mount; the limit and the signal are restored after.
class DiscoLleno {
public:
    explicit DiscoLleno(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previo_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = previo_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoLleno() {
        setrlimit(RLIMIT_FSIZE, &previo_);
        std::signal(SIGXFSZ, senal_);
    }
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;

private:
    rlimit previo_{};
    void (*senal_)(int) = SIG_DFL;
};
