#pragma once

// A check for a newer version, as the program sees it: the checker itself
// lives in the update module (see UpdateModule.h).

class UpdateCheck {
public:
    UpdateCheck() = default;
    UpdateCheck(const UpdateCheck &) = delete;
    UpdateCheck &operator=(const UpdateCheck &) = delete;
    virtual ~UpdateCheck() = default;

    // Starts a check; ignored while one runs (question and download included).
    virtual void start() = 0;
};
