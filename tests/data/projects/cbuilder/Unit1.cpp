// unit1
