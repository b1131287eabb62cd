#pragma once

#include <QFile>
#include <sys/fsuid.h>
#include <unistd.h>

// When asked, permission bits bind while it lives, even for root: root's
// file-system uid becomes nobody's, which drops its override of them.
class DroitsOrdinaires {
public:
    explicit DroitsOrdinaires(bool demandes) : root_(demandes && ::geteuid() == 0) {
        if (root_) {
            ::setfsuid(personne);
        }
    }
    ~DroitsOrdinaires() { rendre(); }
    void rendre() {
        if (root_) {
            ::setfsuid(0);
            root_ = false;
        }
    }
    DroitsOrdinaires(const DroitsOrdinaires&) = delete;
    DroitsOrdinaires& operator=(const DroitsOrdinaires&) = delete;

private:
    static constexpr uid_t personne = 65534;
    bool root_;
};

// A folder that takes no new file, and a file that anyone (nobody too) may
// overwrite.
inline constexpr QFile::Permissions lecture_seule =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
inline constexpr QFile::Permissions pour_tous =
    lecture_seule | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
