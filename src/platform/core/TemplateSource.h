#pragma once
#include <memory>
#include <string>

namespace engine {

class ObjectTemplate;

// Finds templates by name while a file is parsed (the world's template cache).
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    virtual std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& name,
                                                               std::string& error) = 0;
};

}  // namespace engine
