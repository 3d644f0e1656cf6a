#pragma once
// A loaded document made into one that every strict XML 1.0 parser with
// namespaces (a browser's, libxml2's) reads, and reads alike, once pugixml
// writes it.
//
// pugixml reads more than XML allows and keeps some of it: characters XML
// does not allow (as they stand, or as references such as "&#1;",
// "&#xFFFE;", "&#xD800;"), bytes that are no UTF-8, elements and CDATA
// after the root, names that are no XML names, a repeated attribute. Others
// it reads and drops: the document type (an entity it declares is left as
// "&name;" text), processing instructions ("xml-stylesheet" among them),
// comments, text outside the root. A "&#0;" ends the text it is in.
//
// The documents the program writes this way (the project document's
// published copy, a template's map.xml) use no namespaces, so their copies
// hold none: without one, no element of them is one a browser runs or
// renders (an XHTML "script", an SVG "onload"), whatever the server calls
// the file; opened on its own the copy is shown as a tree of text.
//
// MakeWellFormed keeps the root element and, below it, elements, texts and
// CDATA sections; it leaves out
// - every node outside the root, and every comment, processing
//   instruction, declaration and document type inside it;
// - an element whose name is no XML name (XML 1.0, fifth edition) or holds a
//   ":" (a prefix, or a name the namespaces rules refuse), with everything
//   inside it;
// - an attribute whose name is not one or holds a ":" ("xml:lang",
//   "xmlns:h", "h:onload"), a namespace declaration ("xmlns"), and a
//   repeated one (only the first is looked at);
// - from every value and text: each character XML does not allow; bytes
//   that are no UTF-8 become U+FFFD, as a browser decodes them (so does a
//   surrogate written as a reference, which pugixml turns into such bytes).
// Everything else stays as it was, in its order. pugixml's writer escapes
// "<", "&" and ">" (so "]]>" never ends up in a text) and splits a CDATA
// section around "]]>".

#include <pugixml.hpp>

// Changes `doc` as above. False when it has no root element left to write
// (none, or one whose name the rules above refuse); `doc` then holds nothing.
bool MakeWellFormed(pugi::xml_document& doc);
