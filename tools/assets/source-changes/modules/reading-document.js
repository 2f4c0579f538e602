// Where the library's core object reads markup, sooner.
export default {
    // The document to read markup into: one of the editor's own, where markup
    // reads as the page reads it and no change asks what the live page
    // tracks (each range made on it since the engine last collected them),
    // but for noscript, which a document without scripting reads as markup,
    // and for a page in quirks mode; those are read in the page.
    _readingDocument(markup) {
        if (!this._readingDocuments) {
            const page = this.util.createElement('DIV').ownerDocument;
            const own = page.compatMode === 'CSS1Compat'
                ? page.implementation.createHTMLDocument('') : page;
            this._readingDocuments = { page, own };
        }
        const { page, own } = this._readingDocuments;
        return /<noscript/i.test(markup) ? page : own;
    },
};
