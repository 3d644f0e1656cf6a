#pragma once
// "Add placemark for Major City(s)" (bbMapCity, open mode 10): a pending edit
// is saved first; the major-city dialog then asks which cities, with which
// icon and options; on "Add" every ticked city becomes a placemark, all of
// them appended in one load and one save of the work document with the next
// ids of that document, and the last one is selected.

class TfrmAdvancedFunction;

void RunMajorCities(TfrmAdvancedFunction& editor);
