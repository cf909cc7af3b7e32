#pragma once

namespace Client::Stages {

class Stage;

// Something that stands on a stage and can tell which.
class IStageProvider {
public:
    virtual ~IStageProvider() = default;
    virtual Stage* stage() const = 0;
};

}  // namespace Client::Stages
