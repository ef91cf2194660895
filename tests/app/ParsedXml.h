#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>

#include <memory>
#include <string>
#include <vector>

namespace app {

// A document read by libxml2, strictly: any error or warning is kept, and a document that is
// not well-formed is not read at all.
class ParsedXml {
 public:
  explicit ParsedXml(const std::string& text) {
    xmlSetStructuredErrorFunc(&problems_, [](void* sink, xmlErrorPtr e) {
      *static_cast<std::string*>(sink) += std::to_string(e->line) + ": " + e->message;
    });
    doc_.reset(xmlReadMemory(text.data(), static_cast<int>(text.size()), "report.xml", nullptr,
                             XML_PARSE_NONET));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!doc_ && problems_.empty()) problems_ = "not read";
  }

  // Empty when the document is well-formed and drew no warning.
  const std::string& problems() const { return problems_; }

  std::vector<xmlNodePtr> select(const std::string& xpath) const {
    std::vector<xmlNodePtr> nodes;
    if (!doc_) return nodes;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(doc_.get()), xmlXPathFreeContext);
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> found(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context.get()),
        xmlXPathFreeObject);
    if (found && found->nodesetval) {
      for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
        nodes.push_back(found->nodesetval->nodeTab[i]);
      }
    }
    return nodes;
  }

  static std::string attribute(xmlNodePtr node, const char* name) {
    return owned(xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)));
  }
  static std::string text(xmlNodePtr node) { return owned(xmlNodeGetContent(node)); }

  // The attribute of every node the expression selects, in document order.
  std::vector<std::string> attributes(const std::string& xpath, const char* name) const {
    std::vector<std::string> values;
    for (xmlNodePtr node : select(xpath)) values.push_back(attribute(node, name));
    return values;
  }

 private:
  static std::string owned(xmlChar* text) {
    if (!text) return "(none)";
    std::string value(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return value;
  }

  std::string problems_;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc_{nullptr, xmlFreeDoc};
};

}  // namespace app
