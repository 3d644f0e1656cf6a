#pragma once
// What a publish looks at before it writes anything: that the project's map
// can be published, and that every name it writes or removes below the
// chosen folder can be written or removed, as the kernel would let it. A
// publish that could not write one of them writes none, and says why.

#include <QString>

class TPublishFolders;
struct TMainState;
class TXmlDocument;
struct TMapToPublish;
struct TPublishPlan;

// Looks at every name below the chosen folder that the publish `plan`
// writes or removes, through the folders of `folders` (which the writes
// then use): the page `pageFile`, the files below
// "olvanta", the document copy `docName` and its twin, the twins of the
// files the document names that it writes, the folders they lie in, and the
// twins and the earlier versions' tree that go. False, with the message
// shown, when one cannot be written or removed: then nothing is.
bool CheckNames(const TPublishPlan& plan, TPublishFolders& folders, const QString& pageFile, const QString& docName);

// Whether the project's map can be published: the work project holds its
// file, under a name of its own (the player's files are the program's, and
// a map of the name of one would take its place; the page's document copy
// `docName` and its twin are the page's, and the page would read the map in
// its document's place). False, with the message shown, naming the map file
// as the project names it, otherwise.
bool MapCanBePublished(const TMainState& state, const TXmlDocument& doc, const TMapToPublish& map,
                       const QString& docName);
