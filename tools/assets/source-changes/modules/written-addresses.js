// What the addresses' concern adds to the library's core object.
export default {
    // Addresses resolved against the editor's page (against its base, which
    // the program gives a folder of its own for each opened page) go back to
    // the relative form they came from; a link to a part of that page to its
    // "#" alone.
    _writtenAddresses(html) {
        const page = this._d.baseURI.replace(/[?#].*$/, '');
        const folder = page.replace(/[^/]*$/, '');
        if (!html.includes(folder)) return html;
        const body = this._parser.parseFromString(html, 'text/html').body;
        for (const element of body.querySelectorAll('[href],[src],[poster],[cite]')) {
            for (const name of ['href', 'src', 'poster', 'cite']) {
                const value = element.getAttribute(name);
                if (value === null) continue;
                if (value.startsWith(page + '#')) element.setAttribute(name, value.substring(page.length));
                else if (value.startsWith(folder)) element.setAttribute(name, value.substring(folder.length));
            }
        }
        return this._markupOf(body);
    },
};
